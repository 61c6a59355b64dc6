#!/bin/sh
# Gradle's wrapper for the Android build: runs the Gradle that gradle/wrapper/
# gradle-wrapper.properties pins (downloaded once), whatever Gradle the machine has.
#   ./gradlew -p android bundleRelease     the App Bundle for Play
#   ./gradlew -p android assembleRelease   an APK to install by hand
app_home=$(cd "$(dirname "$0")" && pwd -P) || exit 1
jar="$app_home/gradle/wrapper/gradle-wrapper.jar"
if [ ! -f "$jar" ]; then
    cat >&2 <<MSG
gradlew: there is no $jar.
The wrapper's jar is made once, with any Gradle 8 on the PATH, in an empty folder:
    mkdir /tmp/wrapper && cd /tmp/wrapper && touch settings.gradle &&
    gradle wrapper --gradle-version 8.11.1 &&
    cp gradle/wrapper/gradle-wrapper.jar "$app_home/gradle/wrapper/"
then commit gradle/wrapper/gradle-wrapper.jar (android/README.md, "The Gradle wrapper").
MSG
    exit 1
fi
if [ -n "$JAVA_HOME" ]; then
    java="$JAVA_HOME/bin/java"
else
    java=java
fi
if ! command -v "$java" >/dev/null 2>&1; then
    echo "gradlew: no java; set JAVA_HOME to a JDK 17 (android/README.md)" >&2
    exit 1
fi
# JAVA_OPTS and GRADLE_OPTS are split on spaces, as Gradle's own script does.
# shellcheck disable=SC2086
exec "$java" -Xmx64m -Xms64m $JAVA_OPTS $GRADLE_OPTS "-Dorg.gradle.appname=gradlew" \
    -classpath "$jar" org.gradle.wrapper.GradleWrapperMain "$@"
